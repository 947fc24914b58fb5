// The little of Node's types that the check needs, in place of @types/node.
declare module 'node:stream' {
  export class Transform {
    pipe<T>(destination: T): T;
  }
}
declare const console: { log(...values: unknown[]): void };
declare const process: { stdout: unknown };
